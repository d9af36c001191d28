/*
 * Turns a write error into the Portuguese text shown to the user; kNone has no text.
 */
#include "platform/ports.h"

namespace platform {

std::string_view WriteErrorText(WriteError error) {
  switch (error) {
    case WriteError::kNone: return "";
    case WriteError::kDenied: return "permissão negada";
    case WriteError::kDiskFull: return "disco cheio";
    case WriteError::kTooLarge: return "arquivo grande demais";
    case WriteError::kNotAFile: return "o destino não é um arquivo comum";
    case WriteError::kNoFolder: return "a pasta não existe";
    // kFailed, and any value outside the listed enumerators, falls through to the general failure
    // text.
    case WriteError::kFailed: break;
  }
  return "falha na gravação";
}

}  // namespace platform
