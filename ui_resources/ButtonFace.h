#pragma once

class CDC;
class CWnd;

// Fills the window's client rectangle with the system's button-face colour.
void FillWithButtonFace(CWnd& window, CDC& dc);
// Has the window's widget fill its background with the button-face colour whenever it paints.
void UseButtonFaceBackground(CWnd& window);
