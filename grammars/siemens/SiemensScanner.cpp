/*
 * Defines the scanner settings record in which floating-point literals are on.
 */
#include "grammars/siemens/SiemensScanner.h"

namespace siemens {

constexpr scan85::ScannerVariant kScannerVariant{.floatingLiteral = true};

}  // namespace siemens
