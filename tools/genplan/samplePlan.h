#pragma once
// The sample plan: a small metalworking company as its ERP hands it over on the morning of
// Monday, 3 March 2025. Unlike a generated plan, every record is written down in the tables of
// samplePlan.cpp: a dozen resources (the turning shop a group of three lathes, a milling
// machine with an alternative, welding places of two lanes, two tools), a one- and a two-shift
// model, public holidays and a factory holiday, capacity amendments, customer orders whose
// assemblies are made from sub-orders, and purchases of castings and bought parts. The orders'
// dates are laid backwards from their due dates as the ERP's rough planning does.

#include "planModel.h"

TGenPlan BuildSamplePlan();
