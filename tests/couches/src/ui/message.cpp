#include "ui/message.h"
#include "data/acces.h"
