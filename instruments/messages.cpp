// The message texts of the CGA build's two-line message line, and of the
// Hercules build's one line.
#include "instruments/messages.h"

#include "core/build.h"

namespace {

// Printed over the old text to erase it, so it must be as wide as the longest message: TARGET
// AQUIRED fills all 14 places.
constexpr std::uint8_t kBlankCga[] = "              ";              // 14 blanks
constexpr std::uint8_t kBlankHercules[] = "                        ";  // 24 blanks
constexpr std::uint8_t kMiss[] = "MISS";
constexpr std::uint8_t kSelectGs[] = "SELECT GS";
constexpr std::uint8_t kBlock[] = "BLOCK";
constexpr std::uint8_t kFoftrakWeak[] = "FOFTRAK WEAK";
constexpr std::uint8_t kChaff[] = "CHAFF";
constexpr std::uint8_t kFlares[] = "FLARES";
constexpr std::uint8_t kTooSlow[] = "TOO SLOW";
constexpr std::uint8_t kTooFast[] = "TOO FAST";
constexpr std::uint8_t kEnemyRadar[] = "ENEMY RADAR";
constexpr std::uint8_t kMissileAlert[] = "MISSILE ALERT";
// The escape ends at the blank after it; a hex digit placed directly behind \xFF would be read as
// part of the number.
constexpr std::uint8_t kCollisionCga[] = "   COLLISION\xFF   PREDICTED";
constexpr std::uint8_t kCollisionHercules[] = "   COLLISION PREDICTED";
constexpr std::uint8_t kOverGs[] = "OVER GS";
constexpr std::uint8_t kTargetAcquired[] = "TARGET AQUIRED";

// The sizes include the ending zero, so 14 blanks give 15 bytes and 24 give 25.
static_assert(sizeof(kBlankCga) == 15 && sizeof(kBlankHercules) == 25);

}  // namespace

// Returns a pointer to static text that the caller must not free. It is never null: kMsgNone,
// kMsgBlank and any unknown id all fall to the default and give the blank line.
const std::uint8_t* message_text(std::uint16_t id) {
    switch (id) {
        case kMsgMiss: return kMiss;
        case kMsgSelectGs: return kSelectGs;
        case kMsgBlock: return kBlock;
        case kMsgFoftrakWeak: return kFoftrakWeak;
        case kMsgChaff: return kChaff;
        case kMsgFlares: return kFlares;
        case kMsgTooSlow: return kTooSlow;
        case kMsgTooFast: return kTooFast;
        case kMsgEnemyRadar: return kEnemyRadar;
        case kMsgMissileAlert: return kMissileAlert;
        case kMsgCollision: return kHerculesBuild ? kCollisionHercules : kCollisionCga;
        case kMsgOverGs: return kOverGs;
        case kMsgTargetAcquired: return kTargetAcquired;
        default: return kHerculesBuild ? kBlankHercules : kBlankCga;
    }
}
