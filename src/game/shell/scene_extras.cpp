/*
 * Sorts a money effect's canvas by layer name, or in World when the name is unknown.
 */
#include "game/shell/scene_extras.h"

void UIMoneyEffect::OnCreate() {
  canvas->sorting = Sorting{ParseEnum<SortingLayer>(sortingLayerName).value_or(SortingLayer::World), 1};
}
