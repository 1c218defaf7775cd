#pragma once
#include "dialectcore/prep/Preprocessor.h"

// The preprocessor's diagnostics in the error table: code kFirstPrepCode + the position of the
// diagnostic in prep/Diagnostics.def (CoreLib's Messages.def holds a row for each).
enum : int { kFirstPrepCode = 7001 };

int CodeOfPrepDiagnostic(prep::Code code);
// Posts a diagnostic at its position (message form) with its insert, as error or warning.
void PostPrepDiagnostic(const prep::Diagnostic& diagnostic);
