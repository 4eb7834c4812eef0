/*
 * Connects through each way of writing a PostgreSQL address and asks the server which database,
 * user and application name it got. One server, reached through its socket folder, serves all the
 * valid forms and finally the services program itself. Addresses of no known form must be refused
 * with a message that helps.
 */
#include "core/assets.h"
#include "support/postgres.h"

#include <gmock/gmock.h>

namespace toehold::services {
namespace {

using namespace std::chrono_literals;

std::string percentEncoded(const std::string& path) {
    // An address would take a plain slash as the end of the host, so "/tmp/pg" becomes
    // "%2Ftmp%2Fpg". Other characters are left alone, so the path must hold none that an address
    // reserves.
    std::string encoded;
    for (const char c : path) encoded += c == '/' ? std::string("%2F") : std::string(1, c);
    return encoded;
}

/// Every form of address that libpq reads reaches the database that it names, as the user that it names.
TEST(DatabaseAddress, EachFormOfPostgresAddressReachesItsDatabase) {
    const Postgres postgres;
    Database(postgres.address()).execute(R"(CREATE DATABASE "toehold")");
    // The space in this name has to be written as %20 in a URL and put in quotes in the key and
    // value form.
    Database(postgres.address()).execute(R"(CREATE DATABASE "race day")");
    const std::string socket = postgres.socketFolder(), host = percentEncoded(socket);

    const struct {
        std::string address, database, application;
    } cases[] = {
        {"postgresql://toehold@" + host + "/toehold", "toehold", "toehold-services"},
        {"postgres://toehold@" + host + ":5432/toehold", "toehold", "toehold-services"},
        {"postgresql:///toehold?user=toehold&host=" + host, "toehold", "toehold-services"},
        {"postgresql://toehold@" + host + "/race%20day?application_name=heats&connect_timeout=10", "race day", "heats"},
        {"host=" + socket + " user=toehold dbname=toehold", "toehold", "toehold-services"},
        {"host = '" + socket + "'  user=toehold dbname='race day' application_name='it\\'s heats'", "race day",
         "it's heats"},
    };
    for (const auto& [address, database, application] : cases) {
        // Catching the error here reports one address and lets the remaining ones run.
        try {
            Database connected(address);
            EXPECT_EQ(connected.selectValue<std::string>("SELECT current_database()"), database) << address;
            EXPECT_EQ(connected.selectValue<std::string>("SELECT current_user"), "toehold") << address;
            // An address that names no application gets "toehold-services"; one that does keeps
            // its own.
            EXPECT_EQ(connected.selectValue<std::string>("SELECT current_setting('application_name')"), application)
                << address;
        } catch (const DatabaseError& error) {
            ADD_FAILURE() << address << ": " << error.what();
        }
    }

    // The services themselves, given the address in the environment as the hosting guide does.
    ChildProcess services("env", {"TOEHOLD_DB=postgresql://toehold@" + host + "/toehold",
                                  programFolder() / "toehold-services", "--listen", "127.0.0.1:0", "--managed"});
    // Port 0 lets the system pick a free one. If no line comes within a minute, the empty text
    // fails the match.
    EXPECT_THAT(services.readLine(60s).value_or(""), testing::StartsWith("listening "));
}

TEST(DatabaseAddress, RefusesWhatIsNoAddress) {
    for (const char* address : {"", "sqlite:", "mysql://somewhere", "toehold.db", "dbname=toehold colour=blue"}) {
        try {
            // The braces matter: `Database(address);` would declare a new variable called address
            // and not use the text at all.
            Database{address};
            ADD_FAILURE() << address;
        } catch (const DatabaseError& error) {
            EXPECT_THAT(error.what(),
                        testing::AnyOf(testing::HasSubstr("must be given as"), testing::StrEq("no database was given")))
                << address;
        }
    }
}

} // namespace
} // namespace toehold::services
