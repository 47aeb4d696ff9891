#pragma once

#include <string>
#include <vector>

#include "ui/kit/kit.h"
#include "ui/widgets/badge.h"
#include "ui/widgets/count_down.h"
#include "ui/widgets/currency.h"
#include "ui/widgets/pages.h"
#include "ui/widgets/progress.h"
#include "ui/widgets/switcher.h"

// The framework's widgets in the shared look.

namespace kit {

/// A capsule that follows a balance. For a currency that grows, the time to the next step hangs under it.
kivra::UICurrency& AddCurrencyCounter(Node& parent, kivra::CurrencyId currency, Place place);

/// A dark capsule with a clock and the time left; about 260 x 64 suits it.
kivra::UICountDownTime& AddCountDown(Node& parent, std::string name, Place place);
kivra::UICountDownTimeV2& AddCountDownV2(Node& parent, std::string name, Place place);

/// A dot with "!" on the top right corner of `parent`.
Node& AddBadgeDot(Node& parent);
/// The same, shown only while something waits. Set the id that suits the kind.
kivra::UINotify& AddBadge(Node& parent, kivra::NotifyType kind);

/// An empty bar with a percentage on it.
UIProgressBar& AddPercentBar(Node& parent, std::string name, Place place);
/// An empty bar with "3 / 10" on it.
UIProgress& AddProgress(Node& parent, std::string name, Place place);

/// Lets a switcher choose between the looks of a switch. Its button is the caller's to connect.
kivra::UISwitcher& MakeSwitcher(const Switch& looks, bool on);

/// A bar of labels along the top of the place, and under it an empty panel for each, named like the label:
/// `*tabs.TabItem(0)->tabContent->node`.
kivra::UITab& AddTabs(Node& parent, std::string name, const std::vector<std::string>& labels, Place place);
/// The same with panels that slide and can be swiped.
kivra::UIPages& AddPages(Node& parent, std::string name, const std::vector<std::string>& labels, Place place);
inline constexpr float kTabBarHeight = 120;

}  // namespace kit
