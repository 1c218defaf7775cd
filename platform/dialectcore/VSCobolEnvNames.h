#pragma once
#include "corelib/String.h"

// The implementor names of IBM OS/VS COBOL, the function names that a SPECIAL-NAMES entry (or a
// RERUN of the I-O-CONTROL paragraph) may give a mnemonic name: the carriage-control channels
// C01 to C12 and CSP, the stacker pockets S01 to S05, the program switches UPSI-0 to UPSI-7, the
// system files of OS (SYSIN, SYSOUT, SYSPUNCH) and DOS (SYSIPT, SYSLST, SYSPCH), the DOS
// programmer logical units SYS000 to SYS240 (a RERUN's checkpoint unit), and CONSOLE.
// The name is compared as it is given: the rules upper-case a word before they ask, and leave a
// literal as written, so 'c01' is no implementor name.
bool IsVSCobolEnvName(const String& name);
