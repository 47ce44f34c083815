// The program's main icon, read from its icon resource.
#pragma once

#include <QIcon>
#include <QString>

// The images of the icon file `resource` that are at most `largest` pixels
// wide, as one icon. The 32-bit bitmaps an icon file holds are read here
// directly (they are plain rows of BGRA words), so that starting the
// program loads no image plugin; PNG images and anything else go through
// the toolkit's readers.
QIcon IconFromResource(const QString& resource, int largest);
