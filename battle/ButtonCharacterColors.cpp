#include "battle/ButtonCharacterColors.h"

// No behaviour: the class exists so that content can name it on the unit buttons.
