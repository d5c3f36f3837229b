#pragma once
// Calls up: the layering check must refuse this.
#include "high/high.h"
