#pragma once
#include "corelib/String.h"

// NodeModel's configuration: the dialect of the run and the options that steer the analysis.
struct NodeModelConfiguration {
  String DialectName;             // as the banner prints it: "Siemens", "ICL", "HP", "ACU", "OSVS"
  String Dialect;                 // the settings key of the dialect (e.g. "Siemens", "Cobol390")
  bool AreaACheck = false;        // report area-A violations
  String Extensions;              // extension options, e.g. "+SQL+IDMS"
  bool KeywordsAsIdentifiers = false;
  String Family;                  // dialect family: "", "Unisys", "UnisysASCII", "UnisysMCP"
  unsigned char EntrySeen = 0;    // an ENTRY statement was read
  // ACU screens: 0 marks the GRAPHICAL screen entries as the ones of their own category, any
  // other value the CHARACTER ones.
  unsigned char ScreenTypeSwitch = 0;

  String GetDialect() const { return Dialect.empty() ? DialectName : Dialect; }
};

extern NodeModelConfiguration NodeModelCfg;

bool IsUnisys();
bool IsUnisysASCII();
bool IsUnisysMCP();
