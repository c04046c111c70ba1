#pragma once
// Labor charged by the hour or by the unit.
