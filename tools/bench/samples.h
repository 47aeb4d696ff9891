#pragma once

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace bench {

/// Durations, in seconds, of which the benchmark reports shares.
class Samples {
 public:
  void Add(double seconds) { values.push_back(seconds); }
  bool Empty() const { return values.empty(); }

  /// The value that `share` of the samples do not exceed, such as 0.99.
  double Percentile(double share) const {
    if (values.empty()) return 0;
    std::vector<double> sorted = values;
    std::ranges::sort(sorted);
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
  }
  double Max() const { return values.empty() ? 0 : std::ranges::max(values); }
  double Mean() const {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
  }

 private:
  std::vector<double> values;
};

}  // namespace bench
