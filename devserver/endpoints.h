#pragma once
// Each area of the service registers its endpoints on the server; DevServer's constructor calls
// every function listed here. A new area adds a file <area>_endpoints.cpp and one line below.
namespace devserver {

class DevServer;

void registerAccountsEndpoints(DevServer &server);
void registerHomeEndpoints(DevServer &server);
void registerTestSeriesEndpoints(DevServer &server);
void registerClassroomEndpoints(DevServer &server);
void registerDownloadsEndpoints(DevServer &server);
void registerAlertsEndpoints(DevServer &server);
void registerInfoEndpoints(DevServer &server);
void registerOthersEndpoints(DevServer &server);
void registerModulesEndpoints(DevServer &server);
void registerPaymentEndpoints(DevServer &server);
void registerPlayersEndpoints(DevServer &server);

} // namespace devserver
