#include "battle/deployment/ButtonCharacterColors.h"

// No behaviour: the class exists so that content can name it on the unit buttons.
