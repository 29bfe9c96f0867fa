-- Creates a session with one stereo track, inserts Tolvane2 on it, changes
-- its state through parameters and saves.
-- arguments: session directory, session name
local dir, name = arg[1], arg[2]

AudioEngine:set_backend ("None (Dummy)", "", "")
assert (create_session (dir, name, 48000), "cannot create the session")

local tracks = Session:new_audio_track (2, 2, nil, 1, "Panned", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
local track = tracks:front ()
local proc = ARDOUR.LuaAPI.new_plugin (Session, "Tolvane2", ARDOUR.PluginType.LXVST, "")
assert (not proc:isnil (), "Ardour does not find Tolvane2")
assert (track:add_processor_by_index (proc, 0, nil, true) == 0, "cannot insert Tolvane2")

local insert = proc:to_insert ()
assert (insert:plugin (0):parameter_count () == 1224, "Tolvane2 does not have 1224 parameters")

-- parameter index, value
local edits = { { 16, 0.25 }, { 1, 0.35 }, { 0, 0.3 }, { 5, 0.625 }, { 24 + 60 * 3 + 1, 0.75 } }
for _, e in ipairs (edits) do
	assert (ARDOUR.LuaAPI.set_plugin_insert_param (insert, e[1], e[2]), "cannot set parameter " .. e[1])
end

-- Let the engine run the plug-in for a moment.
sleep (0.5)
assert (Session:save_state ("", false, false, false, false, false) == 0, "cannot save the session")
close_session ()
print ("created " .. dir)
