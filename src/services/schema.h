#pragma once

namespace toehold::services {

class Database;

/// Creates whatever tables and indexes are missing. Instances may call it at the same time.
void createSchema(Database& database);

/// Whether an instance has laid out the tables that the host's commands change.
bool holdsSchema(Database& database);

} // namespace toehold::services
