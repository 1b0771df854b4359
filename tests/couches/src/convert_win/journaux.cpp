#include "copy_kso/proprietes.h"
