// What screen readers are told the layer's own widgets are: a picture is
// an image, a form's window is a window (a frame), not unnamed "filler".
#pragma once

// Registers the roles with the toolkit's accessibility; once is enough,
// more is harmless.
void InstallAccessibleRoles();
