#include "platform/qt/x11_clipboard.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
struct FreeDeleter {
  void operator()(T* p) const { std::free(p); }  // NOLINT(cppcoreguidelines-no-malloc): xcb allocates with malloc
};
template <typename T>
using XcbPtr = std::unique_ptr<T, FreeDeleter<T>>;

// The connection, closed (with the window made on it) when it goes.
struct Connection {
  Connection() : c(xcb_connect(nullptr, &screen)) {}
  ~Connection() {
    if (c != nullptr) xcb_disconnect(c);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  xcb_connection_t* c;  // nullptr once handed over
  int screen = 0;
};

// The next event `wanted` takes, or nothing once `deadline` has passed or the connection broke.
template <typename Wanted>
XcbPtr<xcb_generic_event_t> WaitFor(xcb_connection_t* c, Clock::time_point deadline, Wanted wanted) {
  for (;;) {
    while (XcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
      if (wanted(*event)) return event;
    }
    if (xcb_connection_has_error(c) != 0) return nullptr;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return nullptr;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
}

// Latin-1 bytes (STRING) as UTF-8.
std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const unsigned char b : bytes) {
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else {
      out += static_cast<char>(0xC0U | (b >> 6U));
      out += static_cast<char>(0x80U | (b & 0x3FU));
    }
  }
  return out;
}

// The UTF-8 bytes without a character cut at their end.
std::string_view WholeCharacters(std::string_view utf8) {
  std::size_t start = utf8.size();
  while (start > 0 && utf8.size() - start < 4 && (static_cast<unsigned char>(utf8[start - 1]) & 0xC0U) == 0x80U) {
    --start;
  }
  if (start == 0) return utf8;
  const auto lead = static_cast<unsigned char>(utf8[start - 1]);
  if (lead < 0x80) return utf8;
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return utf8.size() - (start - 1) < length ? utf8.substr(0, start - 1) : utf8;
}

// Lets an owner finish a transfer in pieces that the paste gave up: each piece is deleted unread,
// which asks for the next, until the empty one that ends it or the owner keeps quiet for `wait`.
// Some owners serve nobody else until a transfer ends. Works on the connection in a thread of its
// own and closes it there.
void FinishInBackground(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, std::chrono::milliseconds wait) {
  std::thread([=] {
    for (;;) {
      xcb_delete_property(c, window, property);
      xcb_flush(c);
      const XcbPtr<xcb_generic_event_t> piece = WaitFor(c, Clock::now() + wait, [&](const xcb_generic_event_t& e) {
        if ((e.response_type & 0x7FU) != XCB_PROPERTY_NOTIFY) return false;
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(e);
        return notify.window == window && notify.atom == property && notify.state == XCB_PROPERTY_NEW_VALUE;
      });
      if (!piece) break;
      // the piece's size alone, none of its bytes
      const XcbPtr<xcb_get_property_reply_t> size{xcb_get_property_reply(
          c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr)};
      if (!size || size->bytes_after == 0) {
        xcb_delete_property(c, window, property);
        xcb_flush(c);
        break;
      }
    }
    xcb_disconnect(c);
  }).detach();
}

}  // namespace

X11ClipboardRead ReadX11Clipboard(std::size_t most, std::chrono::milliseconds wait) {
  using enum X11ClipboardRead::Outcome;
  Connection conn;
  xcb_connection_t* const c = conn.c;
  if (xcb_connection_has_error(c) != 0) return {};
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < conn.screen && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) return {};

  constexpr std::array<std::string_view, 6> kNames = {"CLIPBOARD", "UTF8_STRING", "STRING",
                                                      "TEXT",      "INCR",        "BIVOR_PASTE"};
  std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(kNames[i].size()), kNames[i].data());
  }
  std::array<xcb_atom_t, kNames.size()> atoms{};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const XcbPtr<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(c, cookies[i], nullptr)};
    if (!reply) return {};
    atoms[i] = reply->atom;
  }
  const auto [clipboard, utf8String, string, text, incr, property] = atoms;

  const XcbPtr<xcb_get_selection_owner_reply_t> owner{
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr)};
  if (!owner) return {};
  if (owner->owner == XCB_NONE) return {kText, "", true};

  // An unmapped window of ours receives the text; it hears of the property's changes (for the
  // pieces of a large text).
  const xcb_window_t window = xcb_generate_id(c);
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  const auto longs = static_cast<std::uint32_t>((most + 3) / 4);

  for (const xcb_atom_t target : {utf8String, string, text}) {
    xcb_convert_selection(c, window, clipboard, target, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    const Clock::time_point deadline = Clock::now() + wait;
    const XcbPtr<xcb_generic_event_t> event = WaitFor(c, deadline, [&](const xcb_generic_event_t& e) {
      return (e.response_type & 0x7FU) == XCB_SELECTION_NOTIFY &&
             reinterpret_cast<const xcb_selection_notify_event_t&>(e).requestor == window;
    });
    if (!event) return {kUnreadable, "", true};
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property == XCB_NONE) continue;

    // Deleting the property as it is read asks the owner of a large text for its first piece.
    XcbPtr<xcb_get_property_reply_t> value{xcb_get_property_reply(
        c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs), nullptr)};
    if (!value) return {kUnreadable, "", true};
    bool whole = value->bytes_after == 0;
    if (value->type == incr) {
      // A large text comes in pieces: only the start of the first piece is read; the rest is
      // let through unread in the background.
      const xcb_atom_t piecesAt = property;  // clang 14, which the checks parse with, cannot capture a binding
      const auto piece = WaitFor(c, Clock::now() + wait, [&](const xcb_generic_event_t& e) {
        if ((e.response_type & 0x7FU) != XCB_PROPERTY_NOTIFY) return false;
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(e);
        return notify.window == window && notify.atom == piecesAt && notify.state == XCB_PROPERTY_NEW_VALUE;
      });
      if (!piece) return {kUnreadable, "", true};
      value.reset(xcb_get_property_reply(
          c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longs), nullptr));
      if (!value) return {kUnreadable, "", true};
      // an empty first piece ends an empty text
      whole = xcb_get_property_value_length(value.get()) == 0;
      if (!whole) {
        FinishInBackground(c, window, property, wait);
        conn.c = nullptr;
      }
    }
    if (value->format != 8) return {kUnreadable, "", true};
    const std::string_view bytes(static_cast<const char*>(xcb_get_property_value(value.get())),
                                 static_cast<std::size_t>(xcb_get_property_value_length(value.get())));
    // UTF8_STRING as it is; STRING, and what an owner answers TEXT with, as Latin-1 (a number's
    // ASCII reads the same in each)
    if (value->type == utf8String) return {kText, std::string(whole ? bytes : WholeCharacters(bytes)), whole};
    return {kText, Latin1ToUtf8(bytes), whole};
  }
  return {kUnreadable, "", true};
}

}  // namespace platform
