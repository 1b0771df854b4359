#include "data/acces.h"
