#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prelude.h"

namespace local {

/// The payments that the test store has taken. Every change is on the disk when its call returns.
class TransactionLedger {
 public:
  struct Transaction {
    std::string id;
    std::string productId;
    /// The game has yet to finish it.
    bool open = true;
    /// The product stays the player's once the transaction is finished.
    bool lasting = false;

    void Fields(Archive& a) { a("id", id)("productId", productId)("open", open)("lasting", lasting); }
  };

  /// A file that cannot be read counts as empty, with a warning.
  explicit TransactionLedger(std::filesystem::path file);

  /// The open ones and the lasting ones, oldest first.
  const std::vector<Transaction>& Transactions() const { return transactions; }

  /// Takes the place of the product's finished transaction.
  Transaction Open(const std::string& productId, bool lasting);
  void Finish(const std::string& transactionId);
  /// The product is no longer the player's.
  void Revoke(const std::string& productId);

 private:
  void Save() const;

  std::filesystem::path file;
  std::vector<Transaction> transactions;
};

}  // namespace local
