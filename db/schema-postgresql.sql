-- The server's database as the client reads it, for a PostgreSQL database.
-- Unquoted names: PostgreSQL keeps them in lower case, and the client reads columns by name
-- whatever their case.

CREATE TABLE Systems_Info (
  SyI_Serialnumber VARCHAR(64) NOT NULL PRIMARY KEY,
  SyI_Locationnumber INTEGER NOT NULL DEFAULT 0,
  SyI_Systemname VARCHAR(255),
  SyI_Used INTEGER NOT NULL DEFAULT 0,
  SyI_Online INTEGER NOT NULL DEFAULT 0,
  SyI_Softver VARCHAR(255),
  SyI_Model VARCHAR(255),
  SyI_EventsTable_Pagebyteswritt INTEGER NOT NULL DEFAULT 0,
  SyI_EventsTable_Lastpagesn INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Systems_Current_Condition (
  SyCC_SyI_Serialnumber VARCHAR(64) NOT NULL PRIMARY KEY,
  SyCC_Alarmcondition INTEGER NOT NULL DEFAULT 0,
  SyCC_RelayBcondition INTEGER NOT NULL DEFAULT 0,
  SyCC_Rtc TIMESTAMP(0)
);

CREATE TABLE Sensors_Info (
  SeI_SyI_Serialnumber VARCHAR(64) NOT NULL,
  SeI_Sensornumber INTEGER NOT NULL,
  SeI_Sensortype INTEGER NOT NULL DEFAULT 0,
  SeI_Sensorname VARCHAR(255),
  SeI_Used INTEGER NOT NULL DEFAULT 0,
  SeI_Minlimit REAL,
  SeI_Maxlimit REAL,
  SeI_Minlimitused INTEGER NOT NULL DEFAULT 0,
  SeI_Maxlimitused INTEGER NOT NULL DEFAULT 0,
  SeI_RecordsTable_Pagebyteswrit INTEGER NOT NULL DEFAULT 0,
  SeI_RecordsTable_Lastpagesn INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (SeI_SyI_Serialnumber, SeI_Sensornumber)
);

CREATE TABLE Sensors_Current_Condition (
  SeCC_SyI_Serialnumber VARCHAR(64) NOT NULL,
  SeCC_Sensornumber INTEGER NOT NULL,
  SeCC_Currvalue REAL,
  SeCC_Outofbounds INTEGER NOT NULL DEFAULT 0,
  SeCC_Alarmcondition INTEGER NOT NULL DEFAULT 0,
  SeCC_Notpowered INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (SeCC_SyI_Serialnumber, SeCC_Sensornumber)
);

CREATE TABLE Powermonitoring_Info (
  PmI_SyI_Serialnumber VARCHAR(64) NOT NULL,
  PmI_Powernumber INTEGER NOT NULL,
  PmI_Powername VARCHAR(255),
  PmI_Used INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (PmI_SyI_Serialnumber, PmI_Powernumber)
);

CREATE TABLE Powermonitoring_Current_Condit (
  PmCC_SyI_Serialnumber VARCHAR(64) NOT NULL,
  PmCC_Powernumber INTEGER NOT NULL,
  PmCC_Powerfault INTEGER NOT NULL DEFAULT 0,
  PmCC_Powercondition INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (PmCC_SyI_Serialnumber, PmCC_Powernumber)
);

CREATE TABLE Systems_Faults (
  SyF_SyI_Serialnumber VARCHAR(64) NOT NULL,
  SyF_Faulttype INTEGER NOT NULL,
  SyF_Faultinfo INTEGER NOT NULL
);
CREATE INDEX Systems_Faults_System ON Systems_Faults (SyF_SyI_Serialnumber);

CREATE TABLE Sensors_Events (
  SeE_SyI_Serialnumber VARCHAR(64) NOT NULL,
  SeE_Sensornumber INTEGER NOT NULL,
  SeE_Eventnumber INTEGER NOT NULL,
  SeE_Eventtype INTEGER NOT NULL DEFAULT 0,
  SeE_Recordedvalue REAL,
  SeE_Recordeddatetime TIMESTAMP(0),
  SeE_BeforeCounter INTEGER NOT NULL DEFAULT 0,
  SeE_Recipients INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Sensors_Events_System ON Sensors_Events (SeE_SyI_Serialnumber, SeE_Recipients);
-- The messages check over all systems asks for any message still awaiting notification.
CREATE INDEX Sensors_Events_Recipients ON Sensors_Events (SeE_Recipients);

CREATE TABLE Powermonitoring_Events (
  PmE_SyI_Serialnumber VARCHAR(64) NOT NULL,
  PmE_Eventnumber INTEGER NOT NULL,
  PmE_Eventpowercondition INTEGER NOT NULL DEFAULT 0,
  PmE_Recordeddatetime TIMESTAMP(0),
  PmE_BeforeCounter INTEGER NOT NULL DEFAULT 0,
  PmE_Recipients INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Powermonitoring_Events_System ON Powermonitoring_Events (PmE_SyI_Serialnumber, PmE_Recipients);
CREATE INDEX Powermonitoring_Events_Recipients ON Powermonitoring_Events (PmE_Recipients);

CREATE TABLE Records (
  Rec_SyI_Serialnumber VARCHAR(64) NOT NULL,
  Rec_SeI_Sensornumber INTEGER NOT NULL,
  Rec_SensRecSN INTEGER NOT NULL,
  Rec_Datetime TIMESTAMP(0) NOT NULL,
  Rec_Value REAL,
  Rec_Sensortype INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_SensRecSN)
);
CREATE INDEX Records_Moment ON Records (Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_Datetime);

CREATE TABLE Events_1 (
  Event_SyI_Serialnumber VARCHAR(64) NOT NULL,
  Event_SystemEventSN INTEGER NOT NULL,
  Event_Datetime TIMESTAMP(0) NOT NULL,
  Event_EventSource INTEGER NOT NULL,
  Event_Condition INTEGER NOT NULL DEFAULT 0,
  Event_Value REAL,
  Event_SeI_Sensortype INTEGER NOT NULL DEFAULT 0,
  Event_Info1 VARCHAR(255),
  Event_Ack INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (Event_SyI_Serialnumber, Event_SystemEventSN)
);
CREATE INDEX Events_1_Moment ON Events_1 (Event_Datetime);
CREATE INDEX Events_1_Source ON Events_1 (Event_SyI_Serialnumber, Event_EventSource);

CREATE TABLE Terminal_Requests (
  TrmReq_SyI_Serialnumber VARCHAR(64) NOT NULL,
  TrmReq_Requesttype INTEGER NOT NULL,
  TrmReq_Attributes VARCHAR(255),
  TrmReq_Requestcompleted INTEGER NOT NULL DEFAULT 0,
  TrmReq_Requestreply INTEGER NOT NULL DEFAULT 0
);
