#pragma once
#include "corelib/FileCoordinate.h"
#include "corelib/String.h"

// A host variable of an embedded statement, waiting for the second parse: its text and where it
// stands (node form, lines from 0).
struct HostVarInfo {
  String Text;
  core::FileCoordinate Start;
  core::FileCoordinate End;
};
