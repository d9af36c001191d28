#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

#include <cstdint>

class QPainter;

namespace pictures {

/// Returns a copy of a premultiplied ARGB image blurred by three box passes of the radius.
/// PaintShadow and PaintInnerShadow take their radius in the picture's own pixels and blur as
/// far in device pixels as the painter's scale makes it.
QImage Blurred(const QImage& image, int radius);

/// Paints a soft shadow of the shape, moved by the offset, only where the destination is
/// already painted (the outline stays as it is).
void PaintShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, int radius, const QColor& colour);

/// Paints a soft inner shadow inside the shape: dark toward the light's far side.
void PaintInnerShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, int radius, const QColor& colour);

/// Adds a faint, repeatable grain to every fully opaque pixel, as a photograph of plastic has.
void AddGrain(QImage& image, int amount, std::uint32_t seed);

/// Returns the picture flattened onto pure magenta without an alpha channel: a fully
/// transparent pixel becomes #FF00FF, every other pixel is composited over the body colour, and
/// no pixel of the machine is left exactly #FF00FF.
QImage FlattenOnMagenta(const QImage& image, const QColor& body);

/// Returns the picture cut out on pure magenta without an alpha channel, for a picture drawn at a
/// scale above 1: a pixel less than half covered becomes #FF00FF, every other pixel takes the
/// colour painted there at full strength, so the outline follows the drawing to the device pixel
/// with no edge blended toward another colour; no pixel of the machine is left exactly #FF00FF.
QImage CutOnMagenta(const QImage& image);

}  // namespace pictures
