#include "platform/win/user.h"
