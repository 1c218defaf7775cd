#include "corelib/Config.h"

CoreLibConfiguration cfg;

namespace {
int CodePage = 0;
}

bool DoDebug() { return cfg.Debug; }

int LocaleInfo::GetCodePage() { return CodePage; }
void LocaleInfo::SetCodePage(int codePage) { CodePage = codePage; }

bool IsDBCSLeadingByte(unsigned char byte) {
  if (CodePage == 932) return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  // Without a known double-byte code page every byte with the high bit set starts a pair, as in
  // the EBCDIC-derived host texts the double-byte modes come from.
  return byte >= 0x81 && byte <= 0xFE;
}
