#include "run/etat.h"
