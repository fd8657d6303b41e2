// The bar's word to the user when the store could not be saved.
#pragma once

// Says, in a message box owned by the bar, that the changes could not be saved to path. Set as
// the store's save failure reporter when the program starts.
void ShowSaveFailure(const char* path);
