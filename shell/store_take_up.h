// The bar takes up a store that another program changed: the tables are loaded again and the
// bar, its Stay On Top state, its place and the InfoBar strip follow them.
#pragma once

void TakeUpStore();
