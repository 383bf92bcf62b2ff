// The message line's texts and the identifiers by which the data segment
// refers to them (`last_message` holds a MessageId, never a pointer).
#pragma once

#include <cstdint>

enum MessageId : std::uint16_t {
    kMsgNone = 0,  // nothing printed yet
    kMsgBlank,
    kMsgMiss,
    kMsgSelectGs,
    kMsgBlock,
    kMsgFoftrakWeak,
    kMsgChaff,
    kMsgFlares,
    kMsgTooSlow,
    kMsgTooFast,
    kMsgEnemyRadar,
    kMsgMissileAlert,
    kMsgCollision,
    kMsgOverGs,
    kMsgTargetAcquired,
    kMsgCount
};

// The zero-ended text of a message, in the bytes the panel printer takes
// (0xFF moves to the second message line). kMsgNone gives the blank line.
const std::uint8_t* message_text(std::uint16_t id);
