/*
 * Loads leaderboard lists from the backend and keeps them in maps keyed by leaderboard, timespan
 * and row count, or by leaderboard and score range. A first-page load takes its entry from the
 * map, asks BeginLoad whether it has to make the request, stores a good reply and calls EndLoad,
 * which releases callers waiting for the same list. Further pages are appended to a cached list,
 * so they need the first page to be there. Score reports drop cached lists before they are sent,
 * while new names and metadata are written into the cached player rows at once.
 */
#include "social/leaderboard/leaderboard.h"

#include <algorithm>

#include "engine/base/enum_names.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

// RemoveAllCached builds the keys to drop from this list, so a timespan missing here would keep
// its cached lists after a score report.
constexpr LeaderboardTimespan kTimespans[] = {LeaderboardTimespan::Daily, LeaderboardTimespan::Monthly,
                                              LeaderboardTimespan::Weekly, LeaderboardTimespan::AllTime};

// Gives the row object that the list itself holds, so a later local change of name or metadata
// shows in the list too. Null when the player is not among the rows.
ScoreRef FindPlayer(const ScoreRows& rows) {
  const std::string userId = UserData::UserId();
  const auto found = std::ranges::find_if(rows, [&](const ScoreRef& row) { return row->UserId() == userId; });
  return found == rows.end() ? nullptr : *found;
}

// Only for an entry that exists, since it reads through the data pointer. The result is signed
// because it is compared with MaxRange, which can be -1; an unsigned comparison would turn that
// into a huge number.
int RowCount(const LeaderboardData& entry) { return static_cast<int>(entry.Scores().size()); }

// Gives the update methods a task to return when there is nothing to send, so callers can await
// them either way.
Task<> Done() { co_return; }

}  // namespace

struct Leaderboard::Caches {
  LeaderboardMap topLeaderboards;
  LeaderboardMap lastTopLeaderboards;
  LeaderboardMap centerLeaderboards;
  LeaderboardMap lastCenterLeaderboards;
  LeaderboardMap byRangeLeaderboards;
  /// The row counts of the centre lists loaded so far, in the order first seen.
  std::vector<int> maxCenterRowCacheds;
};

AppLocal<Leaderboard::Caches> Leaderboard::caches;

Leaderboard::Caches& Leaderboard::Cached() { return *caches; }

Leaderboard::LeaderboardMap& Leaderboard::TopMap(LeaderboardTimeForm timeForm) {
  return timeForm == LeaderboardTimeForm::Last ? Cached().lastTopLeaderboards : Cached().topLeaderboards;
}

Leaderboard::LeaderboardMap& Leaderboard::CenterMap(LeaderboardTimeForm timeForm) {
  return timeForm == LeaderboardTimeForm::Last ? Cached().lastCenterLeaderboards : Cached().centerLeaderboards;
}

// Top lists use 0 as the row count and centre lists their real one. The time form is not part of
// the key, because each form has its own map.
std::string Leaderboard::ToId(const std::string& leaderboardId, LeaderboardTimespan timeSpan, int rows) {
  return fmt::format("{0}:{1}:{2}", leaderboardId, EnumName(timeSpan), rows);
}

// Scores from 100 to 500 on a leaderboard "points" give "points:100:500".
std::string Leaderboard::ToId(const std::string& leaderboardId, std::uint64_t minScore, std::uint64_t maxScore) {
  return fmt::format("{0}:{1}:{2}", leaderboardId, minScore, maxScore);
}

// Creates an empty entry on first use, so that callers who overlap meet at the same object and see
// its loading flag.
std::shared_ptr<LeaderboardData> Leaderboard::Entry(LeaderboardMap& map, const std::string& key) {
  std::shared_ptr<LeaderboardData>& entry = map[key];
  if (!entry) entry = std::make_shared<LeaderboardData>();
  return entry;
}

// Unlike Entry it adds nothing to the map, so mere questions about a list leave no empty entries
// behind.
std::shared_ptr<LeaderboardData> Leaderboard::Find(const LeaderboardMap& map, const std::string& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

// Takes shared ownership, so the entry outlives a wait even if the map lets go of it. A caller who
// waited gets false even when the other load failed, and therefore has to check Exist() before
// reading the rows.
Task<bool> Leaderboard::BeginLoad(std::shared_ptr<LeaderboardData> entry) {
  if (entry->Exist()) co_return false;
  if (entry->requesting) {
    co_await entry->loaded.GetTask();
    co_return false;
  }
  entry->requesting = true;
  // The source of an earlier load may already be resolved, so each load needs a fresh one for its
  // waiters.
  entry->loaded = {};
  co_return true;
}

// Whoever got true from BeginLoad has to call this once the reply is handled, failed or not;
// otherwise the waiters stay suspended and later calls join them. The data must be in place first,
// because the waiters read it, and the flag is cleared before they are released.
void Leaderboard::EndLoad(LeaderboardData& entry) {
  entry.requesting = false;
  entry.loaded.Resolve();
}

// Top lists

Task<std::shared_ptr<LeaderboardData>> Leaderboard::_LoadTopScores(LeaderboardTimeForm timeForm,
                                                                   std::string leaderboardId,
                                                                   LeaderboardTimespan timeSpan) {
  const std::shared_ptr<LeaderboardData> entry = Entry(TopMap(timeForm), ToId(leaderboardId, timeSpan, 0));
  if (!co_await BeginLoad(entry)) co_return entry;
  LeaderboardDataInternal reply =
      co_await LeaderboardRestAPI::LoadTopScores(UserData::UserId(), leaderboardId, timeSpan, timeForm, kMaxRow);
  if (reply.code == 0) {
    // Swaps the backend's separate player row for the one in the list, so that both are the same
    // object. If the player ranks below the first page this becomes null, and a later page may
    // fill it in.
    if (reply.playerScore) reply.playerScore = FindPlayer(reply.scores);
    entry->data = std::make_shared<LeaderboardDataInternal>(std::move(reply));
    entry->prevPageToken = ScorePageToken(leaderboardId, timeSpan, PageDirection::Backward);
    entry->nextPageToken = ScorePageToken(leaderboardId, timeSpan, PageDirection::Forward);
    // The first page covers the first 25 rows, so the next request goes on from 25.
    entry->prevPageToken.MarkedRow = entry->nextPageToken.MarkedRow = kMaxRow;
  }
  EndLoad(*entry);
  co_return entry;
}

Task<std::optional<ScoreRows>> Leaderboard::LoadTopScores(std::string leaderboardId, LeaderboardTimespan timeSpan) {
  const std::shared_ptr<LeaderboardData> entry =
      co_await _LoadTopScores(LeaderboardTimeForm::Current, leaderboardId, timeSpan);
  // An empty optional means that the load failed, while a leaderboard without scores gives an
  // empty list.
  co_return entry->Exist() ? std::optional(entry->Scores()) : std::nullopt;
}

Task<std::optional<ScoreRows>> Leaderboard::LoadLastTopScores(std::string leaderboardId, LeaderboardTimespan timeSpan) {
  const std::shared_ptr<LeaderboardData> entry =
      co_await _LoadTopScores(LeaderboardTimeForm::Last, leaderboardId, timeSpan);
  co_return entry->Exist() ? std::optional(entry->Scores()) : std::nullopt;
}

Task<std::shared_ptr<LeaderboardData>> Leaderboard::GetLeaderboardAsync(std::string leaderboardId,
                                                                        LeaderboardTimespan timeSpan) {
  return _LoadTopScores(LeaderboardTimeForm::Current, std::move(leaderboardId), timeSpan);
}

// Also false when no list is cached. False therefore does not promise another page: without a
// first page, _LoadMoreScores returns nothing.
bool Leaderboard::HasAllScores(const std::string& leaderboardId, LeaderboardTimespan timeSpan,
                               LeaderboardTimeForm timeForm) {
  const std::shared_ptr<LeaderboardData> entry = Find(TopMap(timeForm), ToId(leaderboardId, timeSpan, 0));
  return entry && entry->Exist() && RowCount(*entry) >= entry->MaxRange();
}

Task<ScoreRows> Leaderboard::_LoadMoreScores(LeaderboardTimeForm timeForm, std::string leaderboardId,
                                             LeaderboardTimespan timeSpan) {
  // With a range of 60, the first page leaves 25 rows and a mark of 25. The next two pages bring
  // 50 and then 60 rows, after which this returns empty without a request.
  const std::shared_ptr<LeaderboardData> entry = Find(TopMap(timeForm), ToId(leaderboardId, timeSpan, 0));
  if (!entry || !entry->Exist() || RowCount(*entry) >= entry->MaxRange()) co_return ScoreRows();

  // Remembers which list the page is for. Holding it also keeps a dropped list alive, so a newly
  // loaded one cannot get the same address and pass for it in the comparison below.
  const std::shared_ptr<LeaderboardDataInternal> list = entry->data;
  LeaderboardDataInternal reply =
      co_await LeaderboardRestAPI::LoadMoreScore(UserData::UserId(), entry->nextPageToken, timeForm, kMaxRow);
  // The list was dropped or loaded anew while the page was on its way, and the page belongs to neither.
  if (entry->data != list) co_return ScoreRows();
  // This has to follow the comparison, as RowCount would read through a null pointer if the list
  // had been dropped. Setting the range to the rows at hand marks the list as complete, so paging
  // stops until the list is dropped and loaded again.
  if (reply.code != 0) {
    list->maxRange = RowCount(*entry);
    co_return ScoreRows();
  }
  list->scores.insert(list->scores.end(), reply.scores.begin(), reply.scores.end());
  list->maxRange = reply.maxRange;
  entry->nextPageToken.MarkedRow += kMaxRow;
  if (reply.playerScore && !list->playerScore) list->playerScore = FindPlayer(list->scores);
  // The cached list has already copied the references, so moving the vector out leaves it intact,
  // and both share the same rows.
  co_return std::move(reply.scores);
}

Task<ScoreRows> Leaderboard::LoadMoreScores(std::string leaderboardId, LeaderboardTimespan timeSpan) {
  return _LoadMoreScores(LeaderboardTimeForm::Current, std::move(leaderboardId), timeSpan);
}

Task<ScoreRows> Leaderboard::LoadMoreLastScores(std::string leaderboardId, LeaderboardTimespan timeSpan) {
  return _LoadMoreScores(LeaderboardTimeForm::Last, std::move(leaderboardId), timeSpan);
}

// Near the player

Task<std::shared_ptr<LeaderboardData>> Leaderboard::_LoadLeaderboardCenter(LeaderboardTimeForm timeForm,
                                                                           std::string leaderboardId,
                                                                           LeaderboardTimespan timeSpan, int maxRow) {
  // The limit applies before the key is built, so requests for 30 and for 21 rows share one entry
  // and one load.
  const int rows = std::min(maxRow, kMaxCenterRow);
  const std::shared_ptr<LeaderboardData> entry = Entry(CenterMap(timeForm), ToId(leaderboardId, timeSpan, rows));
  if (!co_await BeginLoad(entry)) co_return entry;
  LeaderboardDataInternal reply =
      co_await LeaderboardRestAPI::LoadCenterScores(UserData::UserId(), leaderboardId, timeSpan, timeForm, rows);
  // An empty reply counts as not loaded, so the next call asks again instead of finding an empty
  // list in the cache.
  if (reply.code == 0 && !reply.scores.empty()) {
    reply.playerScore = FindPlayer(reply.scores);
    // Without the player among the rows, the rank of the last load that found them stands.
    if (reply.playerScore) entry->lastRank = reply.playerScore->Rank();
    entry->data = std::make_shared<LeaderboardDataInternal>(std::move(reply));
    // RemoveAllCached can only rebuild the keys of centre lists from these counts, so a count has
    // to be noted as soon as a list with it holds data. The counts are shared by both periods and
    // all leaderboards.
    std::vector<int>& counts = Cached().maxCenterRowCacheds;
    if (std::ranges::find(counts, rows) == counts.end()) counts.push_back(rows);
  }
  EndLoad(*entry);
  co_return entry;
}

Task<ScoreRows> Leaderboard::LoadCenterScores(std::string leaderboardId, LeaderboardTimespan timeSpan, int maxRow) {
  const std::shared_ptr<LeaderboardData> entry =
      co_await _LoadLeaderboardCenter(LeaderboardTimeForm::Current, leaderboardId, timeSpan, maxRow);
  // Here a failed load and one without rows look the same to the caller.
  co_return entry->Exist() ? entry->Scores() : ScoreRows();
}

Task<ScoreRows> Leaderboard::LoadLastCenterScores(std::string leaderboardId, LeaderboardTimespan timeSpan, int maxRow) {
  const std::shared_ptr<LeaderboardData> entry =
      co_await _LoadLeaderboardCenter(LeaderboardTimeForm::Last, leaderboardId, timeSpan, maxRow);
  co_return entry->Exist() ? entry->Scores() : ScoreRows();
}

Task<ScoreRef> Leaderboard::_LoadMyScoreAsync(LeaderboardTimeForm timeForm, std::string leaderboardId,
                                              LeaderboardTimespan timeSpan) {
  const std::string key = ToId(leaderboardId, timeSpan, kMyScoreRows);
  // A cached list that holds the player answers without a load. If it is cached but lacks the
  // player, the load below returns at once as well, and the answer is null until the list is
  // dropped.
  if (const auto entry = Find(CenterMap(timeForm), key); entry && entry->Exist() && entry->PlayerScore()) {
    co_return entry->PlayerScore();
  }
  co_await _LoadLeaderboardCenter(timeForm, leaderboardId, timeSpan, kMyScoreRows);
  const auto entry = Find(CenterMap(timeForm), key);
  co_return entry && entry->Exist() ? entry->PlayerScore() : nullptr;
}

Task<ScoreRef> Leaderboard::LoadMyScore(std::string leaderboardId, LeaderboardTimespan timeSpan) {
  return _LoadMyScoreAsync(LeaderboardTimeForm::Current, std::move(leaderboardId), timeSpan);
}

Task<ScoreRef> Leaderboard::LoadMyLastScore(std::string leaderboardId, LeaderboardTimespan timeSpan) {
  return _LoadMyScoreAsync(LeaderboardTimeForm::Last, std::move(leaderboardId), timeSpan);
}

// Asks the cache only and never loads. It looks at the one centre list whose row count was noted
// first: after loads of 5 and then 21 rows, that is the list of 5.
bool Leaderboard::HaveMyScore(LeaderboardTimeForm timeForm, const std::string& leaderboardId,
                              LeaderboardTimespan timeSpan) {
  const std::vector<int>& counts = Cached().maxCenterRowCacheds;
  if (counts.empty()) return false;
  const auto entry = Find(CenterMap(timeForm), ToId(leaderboardId, timeSpan, counts.front()));
  return entry && entry->Exist() && entry->PlayerScore();
}

bool Leaderboard::HaveMyScore(const std::string& leaderboardId, LeaderboardTimespan timeSpan) {
  return HaveMyScore(LeaderboardTimeForm::Current, leaderboardId, timeSpan);
}

bool Leaderboard::HaveMyLastScore(const std::string& leaderboardId, LeaderboardTimespan timeSpan) {
  return HaveMyScore(LeaderboardTimeForm::Last, leaderboardId, timeSpan);
}

// Reads the entry and not its rows, so the rank survives a score report: a player last found at 12
// stays at 12 until another load finds them. The answer is also -1 when this list has no entry,
// and 0 when it has one but no load has found the player.
int Leaderboard::GetLastRank(const std::string& leaderboardId, LeaderboardTimespan timeSpan) {
  const std::vector<int>& counts = Cached().maxCenterRowCacheds;
  if (counts.empty()) return -1;
  const auto entry = Find(Cached().centerLeaderboards, ToId(leaderboardId, timeSpan, counts.front()));
  return entry ? entry->lastRank : -1;
}

Task<ScoreRows> Leaderboard::LoadScores(std::string leaderboardId, LeaderboardTimespan timeSpan, int fromIndex,
                                        int limit) {
  LeaderboardDataInternal reply = co_await LeaderboardRestAPI::LoadScores(leaderboardId, timeSpan, fromIndex, limit);
  co_return reply.code == 0 ? std::move(reply.scores) : ScoreRows();
}

// By score

Task<ScoreRows> Leaderboard::LoadScoresByRange(std::string leaderboardId, std::uint64_t minScore,
                                               std::uint64_t maxScore) {
  // RemoveAllCached empties this map. A load in flight then still fills its own entry and answers
  // its waiters, but the cache no longer holds that entry, and the next call starts afresh.
  const std::shared_ptr<LeaderboardData> entry =
      Entry(Cached().byRangeLeaderboards, ToId(leaderboardId, minScore, maxScore));
  if (!co_await BeginLoad(entry)) co_return entry->Exist() ? entry->Scores() : ScoreRows();
  LeaderboardDataInternal reply =
      co_await LeaderboardRestAPI::LoadScoresByRange(UserData::UserId(), leaderboardId, minScore, maxScore, 0, kMaxRow);
  if (reply.code == 0) {
    // The range is worked out here from the page size: 25 rows give -1, for an unknown end, and 10
    // rows give 10, the whole list.
    const int count = static_cast<int>(reply.scores.size());
    // A full page may have more behind it.
    reply.maxRange = count == kMaxRow ? -1 : count;
    if (reply.playerScore) reply.playerScore = FindPlayer(reply.scores);
    entry->data = std::make_shared<LeaderboardDataInternal>(std::move(reply));
    entry->prevPageToken = ScorePageToken(leaderboardId, LeaderboardTimespan::AllTime, PageDirection::Backward);
    entry->nextPageToken = ScorePageToken(leaderboardId, LeaderboardTimespan::AllTime, PageDirection::Forward);
    entry->prevPageToken.MarkedRow = entry->nextPageToken.MarkedRow = kMaxRow;
  }
  EndLoad(*entry);
  co_return entry->Exist() ? entry->Scores() : ScoreRows();
}

Task<ScoreRows> Leaderboard::LoadMoreScoresByRange(std::string leaderboardId, std::uint64_t minScore,
                                                   std::uint64_t maxScore) {
  const std::shared_ptr<LeaderboardData> entry =
      Find(Cached().byRangeLeaderboards, ToId(leaderboardId, minScore, maxScore));
  if (!entry || !entry->Exist() || HasAllScoresByRange(leaderboardId, minScore, maxScore)) co_return ScoreRows();

  const std::shared_ptr<LeaderboardDataInternal> list = entry->data;
  // The mark is the offset of the next page, where the first request passed 0.
  LeaderboardDataInternal reply = co_await LeaderboardRestAPI::LoadScoresByRange(
      UserData::UserId(), leaderboardId, minScore, maxScore, entry->nextPageToken.MarkedRow, kMaxRow);
  if (entry->data != list) co_return ScoreRows();
  if (reply.code != 0) {
    list->maxRange = RowCount(*entry);
    co_return ScoreRows();
  }
  list->scores.insert(list->scores.end(), reply.scores.begin(), reply.scores.end());
  // After a first page of 25, a second of 10 sets the range to 35, the rows now held, and the list
  // is complete. Another full page leaves the end unknown. The rows must be appended before they
  // are counted.
  list->maxRange = static_cast<int>(reply.scores.size()) == kMaxRow ? -1 : RowCount(*entry);
  entry->nextPageToken.MarkedRow += kMaxRow;
  if (reply.playerScore && !list->playerScore) list->playerScore = FindPlayer(list->scores);
  co_return std::move(reply.scores);
}

bool Leaderboard::HasAllScoresByRange(const std::string& leaderboardId, std::uint64_t minScore,
                                      std::uint64_t maxScore) {
  const auto entry = Find(Cached().byRangeLeaderboards, ToId(leaderboardId, minScore, maxScore));
  // The test for a positive range is needed because -1 stands for an unknown end, and any row
  // count would be at least that.
  return entry && entry->Exist() && entry->MaxRange() > 0 && RowCount(*entry) >= entry->MaxRange();
}

// Dropping lists

void Leaderboard::ClearLearderboard(LeaderboardMap& map, const std::string& leaderboardId, LeaderboardTimespan timeSpan,
                                    int rows) {
  // Only the rows go. The entry stays in its map, and with it the last rank that GetLastRank
  // reads.
  if (const auto entry = Find(map, ToId(leaderboardId, timeSpan, rows))) entry->data = nullptr;
}

// Goes through every key that could hold data for this leaderboard: each timespan for top lists,
// and each timespan with each noted row count for centre lists. Keys without an entry are skipped.
void Leaderboard::RemoveAllCached(const std::string& leaderboardId) {
  Caches& caches = Cached();
  for (const LeaderboardTimespan timeSpan : kTimespans) {
    ClearLearderboard(caches.topLeaderboards, leaderboardId, timeSpan, 0);
    ClearLearderboard(caches.lastTopLeaderboards, leaderboardId, timeSpan, 0);
  }
  for (const int rows : caches.maxCenterRowCacheds) {
    for (const LeaderboardTimespan timeSpan : kTimespans) {
      ClearLearderboard(caches.centerLeaderboards, leaderboardId, timeSpan, rows);
      ClearLearderboard(caches.lastCenterLeaderboards, leaderboardId, timeSpan, rows);
    }
  }
  caches.byRangeLeaderboards.clear();
}

// Reports and updates

void Leaderboard::SubmitScore(const std::string& leaderboardId, std::uint64_t score, bool isOverride) {
  // Dropping comes first, so that the next load asks the backend instead of showing the standing
  // from before the report.
  RemoveAllCached(leaderboardId);
  LeaderboardRestAPI::ReportScoreAsync(UserData::UserId(), leaderboardId, score, {}, isOverride);
}

// Not a coroutine: the drop and the local changes happen during the call, whether or not the
// caller awaits the returned task.
Task<> Leaderboard::SubmitScoreAsync(const std::string& leaderboardId, std::uint64_t score, std::string metadata,
                                     bool isOverride) {
  RemoveAllCached(leaderboardId);
  // The leaderboard's own lists are already gone, so this reaches the player's rows in the current
  // lists of other leaderboards. Empty metadata leaves those rows unchanged.
  if (!metadata.empty()) UpdateCurrentRowsLocally(&metadata, false);
  return LeaderboardRestAPI::ReportScoreAsync(UserData::UserId(), leaderboardId, score, metadata, isOverride);
}

Task<> Leaderboard::SubmitScoreAsync(const Ids& leaderboardIds, std::uint64_t score, std::string metadata,
                                     bool isOverride) {
  for (const std::string& id : leaderboardIds) RemoveAllCached(id);
  if (!metadata.empty()) UpdateCurrentRowsLocally(&metadata, false);
  return LeaderboardRestAPI::ReportScoreAsync(UserData::UserId(), leaderboardIds, score, metadata, isOverride);
}

// Changes the player's row in place, so lists handed out earlier, which share that row, show the
// new metadata too. Entries without data or without the player are passed over.
void Leaderboard::UpdateMetadataLocally(LeaderboardMap& map, const std::string& metadata) {
  for (const auto& [key, entry] : map) {
    if (entry->Exist() && entry->PlayerScore()) entry->PlayerScore()->UpdateMetadata(metadata);
  }
}

void Leaderboard::UpdateNameLocally(LeaderboardMap& map) {
  const std::string userName = UserData::UserName();
  for (const auto& [key, entry] : map) {
    if (entry->Exist() && entry->PlayerScore()) entry->PlayerScore()->UpdateUserName(userName);
  }
}

// A null `metadata` leaves the metadata alone, and `name` says whether to write the current user
// name. Only top and centre lists of the current period change, but for every cached leaderboard,
// not just the one being updated.
void Leaderboard::UpdateCurrentRowsLocally(const std::string* metadata, bool name) {
  for (LeaderboardMap* map : {&Cached().topLeaderboards, &Cached().centerLeaderboards}) {
    if (metadata) UpdateMetadataLocally(*map, *metadata);
    if (name) UpdateNameLocally(*map);
  }
}

// Writes the name along with the metadata, both locally and to the backend. With empty metadata
// the name is not sent either; UpdateName does that on its own.
Task<> Leaderboard::UpdateUserData(const std::string& leaderboardId, std::string metadata) {
  if (metadata.empty()) return Done();
  UpdateCurrentRowsLocally(&metadata, true);
  return LeaderboardRestAPI::UpdateDataAsync(UserData::UserId(), leaderboardId, UserData::UserName(), metadata);
}

Task<> Leaderboard::UpdateUserData(const Ids& leaderboardIds, std::string metadata) {
  if (metadata.empty()) return Done();
  UpdateCurrentRowsLocally(&metadata, true);
  return LeaderboardRestAPI::UpdateDataAsync(UserData::UserId(), leaderboardIds, UserData::UserName(), metadata);
}

// Leaves the name as it is, unlike UpdateUserData.
Task<> Leaderboard::UpdateMetaData(const std::string& leaderboardId, std::string metadata) {
  if (metadata.empty()) return Done();
  UpdateCurrentRowsLocally(&metadata, false);
  return LeaderboardRestAPI::UpdateMetadataAsync(UserData::UserId(), leaderboardId, metadata);
}

Task<> Leaderboard::UpdateMetaData(const Ids& leaderboardIds, std::string metadata) {
  if (metadata.empty()) return Done();
  UpdateCurrentRowsLocally(&metadata, false);
  return LeaderboardRestAPI::UpdateMetadataAsync(UserData::UserId(), leaderboardIds, metadata);
}

// The name comes from UserData, so a new one has to be stored there before this is called.
Task<> Leaderboard::UpdateName(const std::string& leaderboardId) {
  UpdateCurrentRowsLocally(nullptr, true);
  return LeaderboardRestAPI::UpdateNameAsync(UserData::UserId(), leaderboardId, UserData::UserName());
}

Task<> Leaderboard::UpdateName(const Ids& leaderboardIds) {
  UpdateCurrentRowsLocally(nullptr, true);
  return LeaderboardRestAPI::UpdateNameAsync(UserData::UserId(), leaderboardIds, UserData::UserName());
}

}  // namespace kivra
