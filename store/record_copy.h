// Moving records by copying their contents.
#pragma once

// Copies names, command and work path as strings, then bInUse, bShow, bMenu and bSeq.
void CopyItem(int src, int dst);
// Exchanges two records' contents (as far as CopyItem copies them) through one temporary.
void SwapItems(int a, int b);
// Copies szName, bInUse, hMenu and bIndex of one menu slot onto another.
void CopyMenuSlot(int src, int dst);
