// The vocabulary of parameter properties: every key that the builders, the
// document, the views, the monitoring and the control panels read or write,
// with the type of its value and what it means. Keys compare exactly: case and
// blanks are part of the key ("manual override", "phys slop").
//
// Value classes (the high 16 bits of a value id) named below: 2 parameters,
// 14 MMI data, 6 and 7 actual values, 9 analog actual values, 13 control
// values, 11 error-history entries; 0x130001-0x13003F are the error counters.
// Access levels: 1 MMI, 2 User, 3 OEM, 4 Application, 5 Developer.
#pragma once

namespace kqx::ParamKey
{
// Identity, place and access (classes 2 and 14 unless said otherwise).
// long (second family uint16): number within the class
inline constexpr const wchar_t* Index = L"index";
// string: the number as the drive's documentation writes it
inline constexpr const wchar_t* MovrixId = L"movrix_id";
// long: parameter group; its name is a group text of the templates
inline constexpr const wchar_t* Group = L"group";
// long: position inside the group (also on actual values)
inline constexpr const wchar_t* GroupIndex = L"group_index";
// long: group of the group filters and the sort (x 1000 + group_index)
inline constexpr const wchar_t* FilterGroup = L"filter_group";
// long: controller, 0 App, 1 Pwr
inline constexpr const wchar_t* UcSel = L"ucsel";
// long: when a value applies, 0 Setup, 1 Ready, 2 Always
inline constexpr const wchar_t* Status = L"status";
// long: lowest access level that reads; missing reads as 0
inline constexpr const wchar_t* PwlRd = L"pwl_rd";
// long (some write locks uint8): lowest level that writes
inline constexpr const wchar_t* PwlWr = L"pwl_wr";
// long: on the stamp 0xF0001, the level a file was written under
inline constexpr const wchar_t* PwlUser = L"pwl_user";
// ulong: oldest device software (major << 16 | minor)
inline constexpr const wchar_t* MinVersionNumber = L"min_version_number";
// ulong: newest device software
inline constexpr const wchar_t* MaxVersionNumber = L"max_version_number";

// Names, texts and display.
// string: the name shown, in the device texts' language
inline constexpr const wchar_t* Label = L"label";
// string: name in the drive's first language; on 0x20101 that language's code
inline constexpr const wchar_t* DefName = L"def_name";
// string: name in the drive's second language
inline constexpr const wchar_t* UsrName = L"usr_name";
// string: default name from the value information file
inline constexpr const wchar_t* DefaultLabel = L"iptv default label";
// string: help text of the grid and the control items
inline constexpr const wchar_t* HelpText = L"helptext";
// string: information text of the control items
inline constexpr const wchar_t* InfoText = L"infotext";
// string: unit of "value"
inline constexpr const wchar_t* Unit = L"unit";
// string: unit of "value_2"
inline constexpr const wchar_t* Unit2 = L"unit_2";
// long: decimals shown; -1 when the developer's file gives none
inline constexpr const wchar_t* Prec = L"prec";
// string: named values in the value-table text form
inline constexpr const wchar_t* ValueTable = L"value_table";
// string: format of value-table entries
inline constexpr const wchar_t* ValueTableGenerateTemplate = L"value_table_generate_template";
// bool: integers shown in hexadecimal
inline constexpr const wchar_t* DisplayIntAsHex = L"display int as hex";
// string: value table of process-data object types
inline constexpr const wchar_t* EtherCatDataTypes = L"ethercat_data_types";

// Values, data sets and scaling.
// own type: the value (data set 1); error code on error entries
inline constexpr const wchar_t* Value = L"value";
// as value (first family double): data set 2
inline constexpr const wchar_t* Value2 = L"value_2";
// bool: only one data set
inline constexpr const wchar_t* NoDataSet = L"no_data_set";
// as value_2: where files of an older form kept value_2
inline constexpr const wchar_t* ValueDef = L"value_def";
// as value: value of another set to compare with
inline constexpr const wchar_t* CompareValue = L"compare_value";
// as value_2
inline constexpr const wchar_t* CompareValue2 = L"compare_value_2";
// double: smallest allowed value; setpoint range on control values
inline constexpr const wchar_t* LimitLo = L"limit_lo";
// double: largest allowed value
inline constexpr const wchar_t* LimitHi = L"limit_hi";
// uint64: arrival of the last value, ms since 1970-01-01 UTC
inline constexpr const wchar_t* Timestamp = L"timestamp";
// double: raw number of an analog actual value
inline constexpr const wchar_t* UnscaledValue = L"unscaled_value";
// double: value = raw x phys slop + phys yintercept
inline constexpr const wchar_t* PhysSlop = L"phys slop";
// double
inline constexpr const wchar_t* PhysYIntercept = L"phys yintercept";
// long: raw integer of the second family's drive
inline constexpr const wchar_t* RawValue = L"rawvalue";
// double: second family's factor from rawvalue to value
inline constexpr const wchar_t* ScalingFactor = L"scalingfactor";
// long: 2 current input, else voltage input
inline constexpr const wchar_t* AnalogInputType = L"analog input type";

// MMI data (class 14).
// ulong
inline constexpr const wchar_t* MmiLimitLo = L"mmi_limit_lo";
// ulong
inline constexpr const wchar_t* MmiLimitHi = L"mmi_limit_hi";
// ulong: default value
inline constexpr const wchar_t* MmiValueDef = L"mmi_value_def";
// ulong: current value
inline constexpr const wchar_t* MmiValue = L"mmi_value";

// Derived values: formulas and spline tables.
// string: calculator program; variables are "id:key"
inline constexpr const wchar_t* Formula = L"formula";
// bool: some formula reads this value
inline constexpr const wchar_t* HasDependent = L"has_dependent";
// string: decimal ids the formula reads, joined by "|"
inline constexpr const wchar_t* RequestIds = L"request_ids";
// read as ulong: spline table 0-9 that the points fill
inline constexpr const wchar_t* SplineIndex = L"spline_index";
// string: support points of that table
inline constexpr const wchar_t* SplineDataPoints = L"spline_data_points";

// Control values and control panels.
// bool: set from the computer, not the drive's own source
inline constexpr const wchar_t* ManualOverride = L"manual override";
// bool: the setpoint controller runs
inline constexpr const wchar_t* SpcIsStarted = L"spc is started";
// double: smallest positive setpoint
inline constexpr const wchar_t* MinValuePos = L"min value pos";
// double: largest negative setpoint
inline constexpr const wchar_t* MinValueNeg = L"min value neg";
// bool: the setpoint may be 0
inline constexpr const wchar_t* PermitZero = L"permit zero";
// double: gauge scale range
inline constexpr const wchar_t* ScaleLo = L"scale_lo";
// double
inline constexpr const wchar_t* ScaleHi = L"scale_hi";
// string: picture of the push button
inline constexpr const wchar_t* BitmapFile = L"bitmap_file";
// string: a push button's setting, on no parameter
inline constexpr const wchar_t* ButtonLabel = L"button_label";

// Error-history entries (class 11, "value" the error code) and error counters.
// ulong (second family long): the drive's time stamp
inline constexpr const wchar_t* TimeStamp = L"time_stamp";
// ulong: the drive was active
inline constexpr const wchar_t* DriveActive = L"drive_active";
// ulong: may be shown to customers
inline constexpr const wchar_t* VisibleToCustomer = L"visible_to_customer";
// double: shown like actual value 0x6004E
inline constexpr const wchar_t* FSoll = L"f_soll";
// double: like 0x60068
inline constexpr const wchar_t* FSollRamp = L"f_soll_ramp";
// double: like 0x60049
inline constexpr const wchar_t* FMechFilter = L"f_mech_filter";
// double: like 0x6004B
inline constexpr const wchar_t* IMotor = L"i_motor";
// double: like 0x6004A
inline constexpr const wchar_t* UMotor = L"u_motor";
// double: like 0x6004D
inline constexpr const wchar_t* UZk = L"u_zk";
// double: like 0x60061
inline constexpr const wchar_t* PZk = L"p_zk";
// double: like 0x60060
inline constexpr const wchar_t* UNetz = L"u_netz";
// double: like 0x6009E
inline constexpr const wchar_t* NAct = L"n_act";
// double: like 0x60065
inline constexpr const wchar_t* Torque = L"torque";
// double: like 0x6004C
inline constexpr const wchar_t* IgbtTemp = L"igbt_temp";
// double: like 0x60066
inline constexpr const wchar_t* InnenTemp = L"innentemp";
// uint16: on an error counter, how often its error occurred
inline constexpr const wchar_t* Count = L"count";
}

// Element and attribute names of the XML parameter lists.
namespace kqx::ParamXml
{
inline constexpr const wchar_t* ParameterList = L"parameterlist";
inline constexpr const wchar_t* Parameter = L"parameter";
inline constexpr const wchar_t* Id = L"id";
inline constexpr const wchar_t* Type = L"type";
inline constexpr const wchar_t* Value = L"value";
}
