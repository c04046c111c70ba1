#pragma once

// While an older project file is read: whether its project is locked. Old part bodies without a
// locked field take this value; the project loader sets it before the parts are read.
bool IsReadingLockedProject();
void SetReadingLockedProject(bool locked);
