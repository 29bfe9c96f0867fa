-- Loads the session in a new process, checks that Tolvane2 is there with the
-- edited values and saves it as a second snapshot, whose chunk the caller
-- compares with the first.
-- arguments: session directory, session name, snapshot name for the reload
local dir, name, snapshot = arg[1], arg[2], arg[3]

AudioEngine:set_backend ("None (Dummy)", "", "")
assert (load_session (dir, name), "cannot load the session")

local route = Session:route_by_name ("Panned")
assert (not route:isnil (), "the track is gone")
local proc = route:nth_plugin (0)
assert (not proc:isnil (), "Tolvane2 is gone")
assert (proc:name () == "Tolvane2", "the track holds " .. proc:name ())
local insert = proc:to_insert ()

local ok
local expected = { { 16, 0.25 }, { 1, 0.3 }, { 0, 5 / 18 }, { 5, 0.625 }, { 24 + 60 * 3 + 1, 0.75 } }
for _, e in ipairs (expected) do
	local value = ARDOUR.LuaAPI.get_plugin_insert_param (insert, e[1], ok)
	assert (math.abs (value - e[2]) < 1e-6, string.format ("parameter %d is %f, not %f", e[1], value, e[2]))
end

sleep (0.5)
assert (Session:save_state (snapshot, false, false, false, false, false) == 0, "cannot save the reloaded session")
close_session ()
print ("reloaded " .. dir)
