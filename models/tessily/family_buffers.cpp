#include "family_buffers.h"

namespace tessily {

MessageBuffer TakeoffMessageBuffer;
MessageBuffer LandingMessageBuffer;
MessageBuffer ClimbMessageBuffer;
MessageBuffer CruiseMessageBuffer;
MessageBuffer DescentMessageBuffer;
MessageBuffer UtilityMessageBuffer;

}  // namespace tessily
