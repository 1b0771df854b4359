// Everything the conversion routines use from the data layer, in one include.
#pragma once

#include "data/acces.h"
#include "data/bases.h"
#include "data/convertit_metre.h"
#include "data/corrige_dates.h"
#include "data/nombres.h"
#include "data/transactions.h"
#include "data/valeurs.h"
