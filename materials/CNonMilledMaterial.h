#pragma once
// Ready-made material (hardware, finishes) priced by unit.
