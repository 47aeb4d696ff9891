/*
 * Keeps the payments as a list in memory and rewrites the whole list to one JSON file after a
 * change, so that the next start finds open purchases again. A transaction enters at the end of
 * the list as open; finishing it either closes it or drops it.
 */
#include "local/billing/transaction_ledger.h"

#include "engine/data/crypto.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"

namespace local {
namespace {

constexpr std::size_t kIdBytes = 12;

}  // namespace

TransactionLedger::TransactionLedger(std::filesystem::path file) : file(std::move(file)) {
  try {
    if (std::filesystem::exists(this->file)) {
      transactions = Archive::Read<std::vector<Transaction>>(Json::Parse(DataFolder::Read(this->file)));
    }
  } catch (const std::exception& error) {
    Log::Warning("The test store starts without its transactions: {}", error.what());
  }
}

TransactionLedger::Transaction TransactionLedger::Open(const std::string& productId, bool lasting) {
  // An open transaction of the same product stays, so a product may have several open at once.
  std::erase_if(transactions, [&](const Transaction& each) { return each.productId == productId && !each.open; });
  transactions.push_back(
      {.id = Crypto::ToHex(Crypto::RandomBytes(kIdBytes)), .productId = productId, .lasting = lasting});
  Save();
  return transactions.back();
}

void TransactionLedger::Finish(const std::string& transactionId) {
  const auto found = std::ranges::find(transactions, transactionId, &Transaction::id);
  if (found == transactions.end()) return;
  found->open = false;
  // Erasing comes last because it invalidates `found`. A transaction that is not lasting leaves no
  // entry behind.
  if (!found->lasting) transactions.erase(found);
  Save();
}

void TransactionLedger::Revoke(const std::string& productId) {
  std::erase_if(transactions, [&](const Transaction& each) { return each.productId == productId; });
  Save();
}

void TransactionLedger::Save() const {
  try {
    DataFolder::Write(file, Archive::Write(transactions).Dump(2));
  } catch (const StorageError& error) {
    // The list in memory stays valid and the next change tries the file again.
    Log::Warning("The test store keeps its transactions for this run only: {}", error.what());
  }
}

}  // namespace local
