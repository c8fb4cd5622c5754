/*
 * Checks the four values the older format cannot hold against their defaults. The colour's default
 * comes from a freshly built font part, not from a named constant.
 */
#include "document/LegacyLoss.h"

#include "document/QziDocIMFC.h"
#include "document/QziDocIStd.h"
#include "foundation/core/Defaults.h"

namespace PardeloStravon {

bool LegacyFormatLosesValues(const QziDocIStd& std, const QziDocIMFC& fonts) {
  // A default-built part supplies the reference colour.
  const QziDocIMFC defaults;
  return !std.GetPassSup().empty() || !(static_cast<const LOGFONTW&>(fonts.pLF_) == LGF_program) ||
         static_cast<unsigned long>(fonts.pRGB_) != static_cast<unsigned long>(defaults.pRGB_) ||
         std.GetPrgRows() != CI_Prg_Rows || std.GetTmDhms() != CB_Time_As_ddhhmmss;
}

}  // namespace PardeloStravon
