/*
 * Returns the stored frame size; derived classes override it with their body length.
 */
#include "zel/net/MsgBean.h"

int MsgBean::GetSize() const { return size; }
