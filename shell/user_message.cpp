/*
 * Hands the message to the platform's error report unchanged.
 */
#include "shell/user_message.h"

#include "platform/platform.h"

void tellUser(const std::string& message)
{
    platform::reportError(message.c_str());
}
