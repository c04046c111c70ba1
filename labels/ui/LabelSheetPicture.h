#pragma once

class QPixmap;
class QSize;

// The corner of a label sheet with the margins and gaps of the sheet setup page lettered A (side
// margin), B (top margin), C (horizontal gap) and D (vertical gap).
QPixmap DrawLabelSheetPicture(const QSize& size);
