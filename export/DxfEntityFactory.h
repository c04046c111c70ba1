#pragma once

// Lets the parts model make the outline entities it reads from project files and clipboard rows
// (circles and polylines). The program calls it once at start-up.
void InstallDxfEntityFactory();
