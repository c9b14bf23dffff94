#pragma once
// The three creature carousels of the selection scene: DinoSelection, and gorillaSelection and
// snakeSelection (one implementation). Their selection statics (the creature to be played and the
// position the carousel opens at next) live in the creature-kind table, so code written over the table
// and code that names the carousel class (DinoSelection::playerSelectionIndex) share one value.
#include "frontend/DinoSelection.h"
#include "frontend/PricedSelection.h"
