#pragma once

class CcobExtension;

// Whether an extension statement fits the program: false refuses it. The plug-ins hand it to the
// driver, which installs it in DialectCore at the start of every run. A statement without a node
// is refused; one of another node family, or of a kind not checked here, is accepted.
bool CheckExtension(CcobExtension* extension);
