// Checks the readable quiz sources and writes the files and pictures that the game loads.

#include <sodium.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "sources.h"

namespace question_builder {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// One string of lines: the question, the answers and the picture's name, which may be empty.
json LinesEntry(const Question& question) {
  // The right answer comes first, as in the source. Without a picture the string simply ends in a
  // line break.
  std::string lines = question.text + '\n';
  for (const std::string& answer : question.answers) lines += answer + '\n';
  return lines + question.picture;
}

/// [index, question, four answers, unused, number of the right answer]
json ExtendedEntry(const Question& question, size_t index) {
  std::vector<std::string> answers = question.answers;
  // The source has the right answer first; this spreads it evenly over the four places. At index 5
  // it is 5 % 4 = 1, so it trades places with the second answer and the stored number is 2.
  // CheckShape has made sure that there are four answers.
  const size_t right = index % answers.size();
  std::swap(answers.front(), answers[right]);
  return json::array({index, question.text, answers[0], answers[1], answers[2], answers[3], "", right + 1});
}

json ToJson(const QuestionSet& set) {
  const bool isExtended = set.kind == SetKind::Extended;
  json entries = json::array();
  for (const Question& question : set.questions) {
    // The size before the push is the entry's own index, starting at 0.
    entries.push_back(isExtended ? ExtendedEntry(question, entries.size()) : LinesEntry(question));
  }
  return isExtended ? json::object({{"questions", entries}}) : entries;
}

std::string ToBase64(const std::string& bytes) {
  constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
  // The length from sodium includes a terminating zero, which is cut off again below.
  std::string text(sodium_base64_encoded_len(bytes.size(), kVariant), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    kVariant);
  text.pop_back();  // The terminator.
  return text;
}

void WriteBank(const Bank& bank, const fs::path& assets) {
  for (const Picture& picture : bank.pictures) {
    const fs::path destination = assets / picture.destination;
    fs::create_directories(destination.parent_path());
    fs::copy_file(picture.source, destination, fs::copy_options::overwrite_existing);
  }
  fs::create_directories(assets / "Questions");
  for (const QuestionSet& set : bank.sets) {
    const fs::path path = assets / "Questions" / (set.name + ".txt");
    std::ofstream file(path);
    // Flushing inside the condition brings out write errors that would otherwise stay hidden in
    // the buffer until the file closes.
    if (!(file << ToBase64(ToJson(set).dump()) << std::flush))
      throw std::runtime_error("cannot write " + path.string());
  }
}

int Build(const SourcePaths& sources, const fs::path& assets) {
  const Bank bank = ReadBank(sources);
  for (const std::string& error : bank.errors) std::cerr << error << '\n';
  // Every problem is printed first, and a single one is enough to keep the asset folder untouched.
  if (!bank.errors.empty()) return EXIT_FAILURE;
  WriteBank(bank, assets);
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace question_builder

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: question_builder QUESTION_DIR FLAG_DIR ISO_3166_JSON ASSET_DIR\n";
    return EXIT_FAILURE;
  }
  try {
    return question_builder::Build({argv[1], argv[2], argv[3]}, argv[4]);
  } catch (const std::exception& error) {
    std::cerr << "question_builder: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
