// Keeps the platform library non-empty while its folders fill; holds nothing else.
#include "platform/windef.h"
