#pragma once
#include "low/calls_up.h"
#include "platform/core/log.h"
