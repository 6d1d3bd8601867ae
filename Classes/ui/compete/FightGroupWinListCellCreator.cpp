/*
 * Supplies a new winner cell whenever the hall-of-fame list asks.
 */
#include "ui/compete/FightGroupWinListCellCreator.h"

#include "ui/compete/FightGroupWinListCellRenderer.h"

ICellRenderer* FightGroupWinListCellCreator::Create() { return FightGroupWinListCellRenderer::create(); }
