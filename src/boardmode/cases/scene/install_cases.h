#pragma once

namespace Brevano {

/// Registers the templates "Case" and "BallEffect" and the two case popups, and provides `CasePopups`.
void InstallCases();

}  // namespace Brevano
