#pragma once

// The picture beside the information panel that says which kind of material the tab shows: drawn
// here, one look per node kind of the tree.

#include <QPixmap>

enum class MaterialKind;

// Width and height of the banner pane.
QPixmap DrawKindBanner(MaterialKind kind, int width, int height);
