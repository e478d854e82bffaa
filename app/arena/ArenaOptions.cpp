#include "app/arena/ArenaOptions.h"
