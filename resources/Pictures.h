#pragma once

#include "CellPicture.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The cell pictures at their own pixel sizes: robots 15 x 28, robots on a mark and the
// mark 28 x 28, the chest 34 x 28. Empty gives a null image. Draw them unsmoothed.
QImage cellImage(CellPicture picture);
QPixmap cellPicture(CellPicture picture);

// The smiling face: with its red mouth for the frame and the execution window,
// without the red for the editor windows. Holds pixmaps from 16 to 256 pixels, so it
// stays sharp on any screen. Needs the application object.
QIcon frameIcon();
QIcon editorIcon();
