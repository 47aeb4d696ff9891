/*
 * Builds a small library of books on shelves to check how saved records are matched to content and
 * how a group's list follows changes. The content sits in a service that SetContent fills, and the
 * library loads against it, so a test fills the content before it touches the library, and again
 * after a restart.
 */
#include "playerdata/data_group.h"

#include "definitions/records.h"
#include "playerdata/local_data.h"
#include "support/engine_test.h"

namespace kivra {
namespace {

// Serves books and shelves alike. Only a book's groupId means something, the shelf it stands on;
// shelves get 0.
struct Detail : BaseData {
  int groupId = 0;
  Detail(int detailId, int groupId) : groupId(groupId) { id = detailId; }
};

struct Content {
  Records<Detail> books;
  Records<Detail> shelves;
};

// Has two numbers: detailId names its content, while Id() is the record's own and must outlast a
// restart.
struct Book final : DataObject<Detail> {
  using DataObject::DataObject;
  std::shared_ptr<kivra::Detail> GetDetail() const override { return FindById(Service<Content>().books, detailId); }
};

struct Shelf final : GroupObject<Detail> {
  using GroupObject::GroupObject;
  std::shared_ptr<kivra::Detail> GetDetail() const override { return FindById(Service<Content>().shelves, id); }
};

constexpr int kClosedShelf = 9;

class Library final : public BaseUserDataGroup<Book, Detail, Shelf, Detail> {
 public:
  static constexpr std::string_view kName = "Library";
  static Ref<Library> Ins() { return LocalData::Get<Library>(); }

 private:
  // Content can thus name a shelf, and books on it, for which no group is made.
  bool AutoCreateNewGroup(const Detail& shelf) override { return shelf.id != kClosedShelf; }
  std::shared_ptr<Book> CreateNew(const Detail& book) override { return std::make_shared<Book>(book); }
  std::shared_ptr<Shelf> CreateNewGroup(const Detail& shelf) override { return std::make_shared<Shelf>(shelf); }
  std::shared_ptr<Detail> FindDetail(int id) override { return FindById(Service<Content>().books, id); }
  std::shared_ptr<Detail> FindGroupDetail(int id) override { return FindById(GroupDetails(), id); }
  std::shared_ptr<Detail> FindGroupDetail(const Detail& book) override { return FindGroupDetail(book.groupId); }
  Records<Detail> GroupDetails() override { return Service<Content>().shelves; }
  Records<Detail> FindDetailsByGroup(int id) override {
    return ListExt::FindAll(Service<Content>().books, [&](const auto& book) { return book->groupId == id; });
  }
};

void SetContent(const std::vector<int>& shelves, const OrderedMap<int, int>& shelfByBook) {
  for (const int id : shelves) Service<Content>().shelves.push_back(std::make_shared<Detail>(id, 0));
  for (const auto& [id, shelf] : shelfByBook) Service<Content>().books.push_back(std::make_shared<Detail>(id, shelf));
}

std::vector<int> BooksOn(int shelf) {
  return ListExt::Map(Library::Ins()->FindByGroup(shelf), [](const auto& book) { return book->DetailId(); });
}

using DataGroupTest = EngineTest;

TEST_F(DataGroupTest, LoadingRepairsTheRecordsAgainstTheContent) {
  SetContent({1, 2}, {{10, 1}, {11, 1}, {20, 2}, {21, 2}});
  const int keptId = Library::Ins()->Find(20)->Id();

  Restart();
  SetContent({1, kClosedShelf}, {{12, 1}, {20, 1}, {10, 1}, {21, 2}, {90, kClosedShelf}});
  // Books 10 and 20 were saved and keep their order, although 20 came over from shelf 2; 12 is new
  // and goes last. Of the others, 11 left the content, the shelf of 21 did, and 90 stands on the
  // closed shelf.
  EXPECT_EQ(BooksOn(1), (std::vector{10, 20, 12}));
  EXPECT_EQ(Library::Ins()->Find(20)->Id(), keptId);
  for (const int gone : {11, 21, 90}) EXPECT_FALSE(Library::Ins()->Contains(gone)) << gone;
  EXPECT_EQ(Library::Ins()->FindAllGroups().size(), 1u);
  EXPECT_THROW(BooksOn(kClosedShelf), std::invalid_argument);
}

TEST_F(DataGroupTest, TheLiveListFollowsAddsAndRemovals) {
  SetContent({1}, {{10, 1}, {11, 1}});
  Library& library = *Library::Ins();
  // Held by reference and not fetched again, so the changes below must reach this very list.
  const Records<Book>& live = library.FindByGroup(1);

  // A second record for the same content. Adding it replaces the first, so the list ends with this
  // one alone.
  const auto reprint = std::make_shared<Book>(*library.Find(10)->Detail());
  library.Add(reprint);
  library.Remove(library.Find(11));
  EXPECT_EQ(live, Records<Book>{reprint});

  library.RemoveGroup(1);
  EXPECT_TRUE(live.empty());
  // With its shelf removed the book has no group to go to, and the refused add must leave no trace
  // of it.
  EXPECT_THROW(library.Add(reprint), std::invalid_argument);
  EXPECT_FALSE(library.Contains(10));
}

}  // namespace
}  // namespace kivra
