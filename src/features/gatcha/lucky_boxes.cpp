/*
 * Draws prizes without repeats. A caller takes a prize from `OpenRandomBox` and hands it to
 * `SetBoxOpened`, whose entry in `openedBoxIds` keeps it out of later draws. Definitions are
 * looked up by id when first needed and then kept, so the saved data holds ids alone.
 */
#include "features/gatcha/lucky_boxes.h"

#include "core/extensions/list_ext.h"
#include "features/gatcha/user_gatcha.h"
#include "features/gatcha/weighted_draw.h"

namespace kivra {

const std::shared_ptr<LuckyBoxConfig>& LuckyBox::Config() const {
  const auto& set = UserGatcha::Ins()->LuckyBoxes();
  if (!config && set) config = FindById(set->Detail()->boxes, id);
  return config;
}

LuckyBoxes::LuckyBoxes(const LuckyBoxesDetail& definition) : id(definition.id) {
  ListExt::Fill(boxes, ListExt::Count(definition.boxes), [] { return std::make_shared<LuckyBox>(); });
}

const std::shared_ptr<LuckyBoxesDetail>& LuckyBoxes::Detail() const {
  if (!detail) detail = GatchaAsset::Require().FindNineBoxes(id);
  return detail;
}

std::shared_ptr<LuckyBoxConfig> LuckyBoxes::OpenRandomBox() const {
  const auto isHidden = [this](const auto& prize) { return std::ranges::count(openedBoxIds, prize->id) == 0; };
  // With prizes 1, 2 and 3, of which 2 is already opened, the draw is between 1 and 3.
  return DrawByWeight(ListExt::FindAll(Detail()->boxes, isHidden));
}

void LuckyBoxes::SetBoxOpened(LuckyBox& box, const LuckyBoxConfig& config) {
  openedBoxIds.push_back(config.id);
  box.Open(config.id);
  UserGatcha::Ins()->dirty = true;
  // Raised last, so that listeners find the box open and its prize recorded.
  onBoxOpened.Raise(box);
}

}  // namespace kivra
