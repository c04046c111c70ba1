#pragma once

class CMilledPart;
class IdentityMapper;

// Files refer to the project's milled parts by the number of their part ID.
// The first of the mapper's parts whose number it is; null when no part has it.
CMilledPart* FindPartByNumber(int number, const IdentityMapper& mapper);
